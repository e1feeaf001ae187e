# Top-level entry points: `make test` (install what is missing, build, run every test) and `make run`.
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
CMAKE_FLAGS ?=

.PHONY: deps test build release run package bench clean

deps:
	@tools/install-deps.sh

# The test build: Debug under AddressSanitizer and UndefinedBehaviorSanitizer, with every test suite.
$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDECKWRIGHT_SANITIZE=ON -DDECKWRIGHT_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 600 -j2

# The build users run and the package is made of: optimised, no sanitizers, no tests.
$(RELEASE_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKWRIGHT_TESTS=OFF $(CMAKE_FLAGS)

release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR)

run: release
	$(RELEASE_DIR)/src/app/deckwright

# deckwright_<version>_<arch>.deb in $(RELEASE_DIR); lintian checks it when installed.
package: release
	cd $(RELEASE_DIR) && cpack
	@if command -v lintian >/dev/null; then lintian $(RELEASE_DIR)/deckwright_*.deb; fi

bench: deps
	bench/run.sh

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
