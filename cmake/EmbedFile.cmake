# Turns one file into a C++ source that registers its bytes as an embedded resource.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${NAME}; do not edit.\n#include \"platform/core/Resources.h\"\n\nnamespace {\nconst unsigned char Data[${size} + 1] = {\n${bytes}0};\nconst TResourceRegistration Registration(\"${NAME}\", Data, ${size});\n}\n")
