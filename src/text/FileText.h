#pragma once
#include <string>
#include <string_view>

// The text of a settings or list file. Such files are Windows-1252, but a user who edits one
// by hand may save it in UTF-8: a file that is valid UTF-8 and holds a multi-byte sequence, or
// that starts with a UTF-8 byte-order mark, is taken as UTF-8 and converted (a character that
// Windows-1252 lacks becomes "?"). A save writes the text back in the encoding it was read in.
namespace text {

enum class FileEncoding { Cp1252, Utf8, Utf8WithMark };

struct FileText {
    std::string text;  // Windows-1252
    FileEncoding encoding = FileEncoding::Cp1252;
};

FileText DecodeFileText(std::string_view bytes);
std::string EncodeFileText(std::string_view cp1252, FileEncoding encoding);

// The line that says a file was read as UTF-8 (empty for Windows-1252).
std::string ReadAsUtf8Note(const std::string& file, FileEncoding encoding);

}  // namespace text
