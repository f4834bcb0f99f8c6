# Writes OUT, a C++ source defining settings::DefaultOptionsIni() from the bytes of IN.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUT}.tmp" "#include \"settings/DefaultOptions.h\"\nnamespace settings {\nnamespace { const char kBytes[] = {${bytes} 0}; }\nstd::string_view DefaultOptionsIni() { return {kBytes, sizeof kBytes - 1}; }\n}  // namespace settings\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
