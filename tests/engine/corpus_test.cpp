// Every presentation of the shared corpus opens to text or to a clear failure, never a crash or hang.
#include "engine/presentation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace deckwright;
namespace fs = std::filesystem;

TEST(Corpus, EveryFileGivesTextOrAClearFailure) {
    const char* root = std::getenv("DECKWRIGHT_CORPUS");
    if (!root || !fs::is_directory(root))
        GTEST_SKIP() << "no corpus folder (set DECKWRIGHT_CORPUS)";
    int files = 0, opened = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        ++files;
        std::string path = entry.path().string();
        auto pres = OpenPresentation(path);
        if (!pres) {
            EXPECT_FALSE(pres.error().empty()) << path;
            continue;
        }
        ++opened;
        auto count = pres.value()->slideCount();
        ASSERT_TRUE(count.ok()) << path;
        for (int n = 1; n <= count.value(); ++n) {
            auto shapes = pres.value()->shapeCount(n);
            if (!shapes) {
                EXPECT_FALSE(shapes.error().empty()) << path;
                continue;
            }
            for (int i = 1; i <= shapes.value(); ++i) {
                auto frame = pres.value()->hasTextFrame(n, i);
                ASSERT_TRUE(frame.ok()) << path;
                if (frame.value()) {
                    EXPECT_TRUE(pres.value()->shapeText(n, i).ok()) << path;
                }
            }
        }
        (void)pres.value()->headerText();
        (void)pres.value()->footerText();
        pres.value()->close();
    }
    EXPECT_GT(files, 0);
    RecordProperty("opened", opened);
}
