# Writes a file's bytes as a C++ string view: cmake -DINPUT= -DOUTPUT= -DNAME= -P
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
file(WRITE ${OUTPUT}
  "#include <string_view>\nnamespace vartola::lista {\n"
  "std::string_view ${NAME}() {\n"
  "  static constexpr char kBytes[] = \"${escaped}\";\n"
  "  return {kBytes, ${size}};\n}\n}  // namespace vartola::lista\n")
