# Top-level entry points: `make test` (install what is missing, build, run every test) and `make run`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: deps test build run bench clean

deps:
	@tools/install-deps.sh

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDECKWRIGHT_SANITIZE=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 600 -j2

run: build
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_DIR)/src/app/deckwright

bench: deps
	bench/run.sh

clean:
	rm -rf $(BUILD_DIR) build-release
