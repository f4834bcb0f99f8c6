/*
 * Checks that file text is decoded to Windows-1252 together with the encoding it was found in, and
 * that encoding it again restores the bytes. The table feeds one parameterised test; a separate
 * test covers the note about UTF-8 files.
 */
#include <gtest/gtest.h>

#include "text/FileText.h"

namespace {

using text::FileEncoding;

struct FileTextCase {
    const char* name;
    std::string bytes;
    // An accented letter is a single byte here, so "\xc3\xa9" in the file is expected as "\xe9".
    std::string text;  // Windows-1252
    FileEncoding encoding;
};

class FileTextTest : public ::testing::TestWithParam<FileTextCase> {};

TEST_P(FileTextTest, IsReadInItsEncodingAndWrittenBackSo) {
    const FileTextCase& c = GetParam();
    const text::FileText read = text::DecodeFileText(c.bytes);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.encoding, c.encoding);
    // What the code page lacks was read as "?", so only the other files come back byte for byte.
    if (c.text.find('?') == std::string::npos) {
        EXPECT_EQ(text::EncodeFileText(read.text, read.encoding), c.bytes);
    }
}

// Literals such as "\xe9" "6" are split because a hex escape takes every hex digit that follows,
// and the 6 would join it. In the rows with malformed runs one bad sequence decides for the whole
// file: the valid pair "\xc3\xa9" beside it also stays two Windows-1252 characters.
INSTANTIATE_TEST_SUITE_P(
    Files, FileTextTest,
    ::testing::Values(
        FileTextCase{"Ascii", "Homechannel=Op Home\r\n", "Homechannel=Op Home\r\n", FileEncoding::Cp1252},
        FileTextCase{"Cp1252", "Homechannel=Caf\xe9" "6\r\n", "Homechannel=Caf\xe9" "6\r\n", FileEncoding::Cp1252},
        FileTextCase{"Utf8", "Homechannel=Caf\xc3\xa9" "6\r\n", "Homechannel=Caf\xe9" "6\r\n", FileEncoding::Utf8},
        FileTextCase{"Utf8Euro", "\xe2\x82\xac 5\r\n", "\x80 5\r\n", FileEncoding::Utf8},
        FileTextCase{"Utf8WithMark", "\xef\xbb\xbf[Options]\r\n", "[Options]\r\n", FileEncoding::Utf8WithMark},
        FileTextCase{"Utf8OutsideTheCodePage", "name=\xe4\xb8\xad\r\n", "name=?\r\n", FileEncoding::Utf8},
        // Byte runs that look like UTF-8 but are not: the file is Windows-1252.
        FileTextCase{"OverlongForm", "a\xc0\x80 \xc3\xa9", "a\xc0\x80 \xc3\xa9", FileEncoding::Cp1252},
        FileTextCase{"Surrogate", "\xed\xa0\x80 \xc3\xa9", "\xed\xa0\x80 \xc3\xa9", FileEncoding::Cp1252},
        FileTextCase{"CutShortAtTheEnd", "\xc3\xa9 \xc3", "\xc3\xa9 \xc3", FileEncoding::Cp1252},
        FileTextCase{"Cp1252PairThatIsValidUtf8", "\xc3\xa9", "\xe9", FileEncoding::Utf8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileTextNoteTest, SaysOnlyForAFileReadAsUtf8) {
    EXPECT_EQ(text::ReadAsUtf8Note("safelist.txt", FileEncoding::Cp1252), "");
    // rfind with position 0 can match only at the start, so this checks how the note begins and
    // leaves the rest of its wording open.
    EXPECT_EQ(text::ReadAsUtf8Note("safelist.txt", FileEncoding::Utf8).rfind("safelist.txt was saved in UTF-8", 0), 0u);
}

}  // namespace
