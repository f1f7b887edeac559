// CodePages.h: the single-byte Windows code pages a document may declare for its 8-bit
// characters (874 and 1250 to 1258), as tables of Unicode characters.
#pragma once

// The characters of bytes 0x80 to 0xFF (128 of them, in byte order) in that code page, or null
// for a page without a table here. A byte the page leaves undefined is U+FFFD. Bytes below 0x80
// are ASCII in every one of these pages.
const char16_t* CodePageHighHalf(int CodePage);
