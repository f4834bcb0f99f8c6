# Writes OUT, a C++ source defining core::DefaultOptionsIni() from the bytes of IN.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUT}.tmp" "#include \"core/DefaultOptions.h\"\nnamespace core {\nnamespace { const char kBytes[] = {${bytes} 0}; }\nstd::string_view DefaultOptionsIni() { return {kBytes, sizeof kBytes - 1}; }\n}  // namespace core\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
