#pragma once
#include <string>
#include <string_view>

// The Windows-1252 code page as Unicode, for the edges where text leaves or enters the
// program as Unicode (the window's widgets, a UTF-8 terminal, the chat log files). The five
// bytes the code page leaves undefined map to the control characters of the same number,
// so every byte string survives a round trip.
namespace text {

char32_t Cp1252ToUnicode(unsigned char byte);
// The byte of a code point; '?' for a code point the code page lacks.
char Cp1252FromUnicode(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);
// UTF-8 to Windows-1252; a malformed sequence is one '?' per byte.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace text
