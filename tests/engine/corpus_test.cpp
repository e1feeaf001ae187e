// Every presentation of the shared corpus reads as expected: text from each one, except the files listed in
// corpus_expectations.txt, which fail with the description given there or open cleanly without any text; and
// files of every format give the document properties their writers stored.
#include "formats/open_presentation.h"
#include "support/document_properties.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

// What reading a whole file gives: its first failure, or all its text joined by "|" (empty when it has none).
struct Reading {
    bool failed = false;
    std::string failure;
    std::string text;
};

Reading ReadAll(const std::string& path) {
    Reading r;
    auto pres = OpenPresentation(path);
    auto all = pres ? ReadAllText(*pres.value()) : Result<AllText>(pres.failure());
    if (!all) {
        r.failed = true;
        r.failure = all.error();
        return r;
    }
    auto add = [&](const std::string& t) {
        if (t.find_first_not_of(" \t\r\n\v") != std::string::npos)
            r.text += (r.text.empty() ? "" : "|") + t;
    };
    for (const auto& t : all->frames)
        add(t);
    add(all->header);
    add(all->footer);
    pres.value()->close();
    return r;
}

// Path (relative to the corpus) -> "fails: DESCRIPTION" or "no text".
std::map<std::string, std::string> Expectations() {
    std::map<std::string, std::string> out;
    std::ifstream in(DECKWRIGHT_CORPUS_EXPECTATIONS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto tab = line.find('\t');
        if (tab != std::string::npos)
            out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return out;
}

} // namespace

TEST(Corpus, EveryFileGivesTextOrItsListedOutcome) {
    const char* root = std::getenv("DECKWRIGHT_CORPUS");
    if (!root || !fs::is_directory(root))
        GTEST_SKIP() << "no corpus folder (set DECKWRIGHT_CORPUS)";
    auto expected = Expectations();
    ASSERT_FALSE(expected.empty()) << "the expectations list is missing: " << DECKWRIGHT_CORPUS_EXPECTATIONS;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        ++files;
        std::string name = fs::relative(entry.path(), root).generic_string();
        Reading got = ReadAll(entry.path().string());
        std::string outcome = got.failed ? "fails: " + got.failure : got.text.empty() ? "no text" : "text";
        auto it = expected.find(name);
        EXPECT_EQ(outcome, it == expected.end() ? "text" : it->second) << name;
        if (it != expected.end())
            expected.erase(it);
    }
    EXPECT_GT(files, 0);
    for (const auto& [name, outcome] : expected)
        ADD_FAILURE() << "listed but not in the corpus: " << name;
}

// Values as the files' own property parts hold them (core.xml, meta.xml, the summary stream), read with other tools.
TEST(Corpus, KnownFilesGiveTheirDocumentProperties) {
    const char* root = std::getenv("DECKWRIGHT_CORPUS");
    if (!root || !fs::is_directory(root))
        GTEST_SKIP() << "no corpus folder (set DECKWRIGHT_CORPUS)";
    const std::pair<const char*, DocumentProperties> known[] = {
        {"apache-poi/SampleShow.pptx", {"SlideShow Sample", "Nick Burch", "2008-01-04"}},
        {"apache-poi/PPTWithAttachments.pptm",
         {"\xD1\x91\xD2\x93\xD0\xB8\xD0\xB1, \xD1\x87\xD0\xB5\xD1\x82\xD1\x8B\xD1\x80\xD0\xB5, ahoy",
          "\xD0\xB9\xD1\x9E\xD0\xBB\xD0\xBB\xD0\xB0\xD1\x80\xD0\xB8, \xD1\x88\xD0\xB5\xD1\x81\xD1\x82\xD1\x8C, "
          "ahull",
          "2008-01-23"}},
        {"apache-poi/49386-null_dates.pptx", {"Title", "", ""}},
        {"apache-tika/testODP_NPE.odp", {"Medicine and Health Care", "Alan S. Berger", "2009-01-05"}},
        {"odftoolkit/Presentation1.odp", {"", "hongyf", "2009-03-30"}},
        {"odftoolkit/presentation.odp", {"", "hanbiao", "2008-09-05"}},
        {"odftoolkit/XPathTest-foreignPrefix.odp", {"", "PhilippJ", "2010-06-15"}},
        {"jodconverter/test.fodp", {"", "Mirko Nasato", ""}},
        {"apache-tika/testODPMacro.fodp", {"", "", "2020-08-11"}},
        {"apache-poi/SampleShow.ppt", {"SlideShow Sample", "Nick Burch", "2008-01-04"}},
        {"apache-poi/basic_test_ppt_file.ppt", {"This is a test title", "Hogwarts", "2005-05-13"}},
        // Its title is Shift-JIS (code page 932), which the reader does not convert; the author is plain ASCII.
        {"apache-poi/54880_chinese.ppt", {"", "mkawachi", "2012-11-21"}},
    };
    for (const auto& [name, expected] : known) {
        SCOPED_TRACE(name);
        auto p = OpenPresentation((fs::path(root) / name).string());
        ASSERT_TRUE(p.ok()) << p.error();
        auto got = p.value()->documentProperties();
        ASSERT_TRUE(got.ok()) << got.error();
        EXPECT_EQ(got.value(), expected);
    }
}
