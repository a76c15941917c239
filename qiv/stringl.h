// qiv/stringl.h
//
// Text: number formatting with the suite's width rules, string utilities
// (trimming, searching, replacing, case, words and tokens, quoted names, hex
// escapes, line reading, text coordinates), the TGrep regular-expression
// matcher, the text scrambler and normalisers, and uuencoding.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/stringl/case_and_order.h"
#include "qiv/stringl/char_classes.h"
#include "qiv/stringl/grep.h"
#include "qiv/stringl/hex_escapes.h"
#include "qiv/stringl/line_reader.h"
#include "qiv/stringl/normalizers.h"
#include "qiv/stringl/number_format.h"
#include "qiv/stringl/quoted_names.h"
#include "qiv/stringl/replacing.h"
#include "qiv/stringl/scrambler.h"
#include "qiv/stringl/searching.h"
#include "qiv/stringl/string_tag_reader.h"
#include "qiv/stringl/stringl_types.h"
#include "qiv/stringl/text_coords.h"
#include "qiv/stringl/trimming.h"
#include "qiv/stringl/unit_lifecycle.h"
#include "qiv/stringl/uu_coding.h"
#include "qiv/stringl/value_text.h"
#include "qiv/stringl/words_and_tokens.h"
