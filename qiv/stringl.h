// qiv/stringl.h: every public header of the unit stringl.
#pragma once

#include "qiv/stringl/case_and_order.h"
#include "qiv/stringl/char_classes.h"
#include "qiv/stringl/grep.h"
#include "qiv/stringl/hex_escapes.h"
#include "qiv/stringl/line_reader.h"
#include "qiv/stringl/normalizers.h"
#include "qiv/stringl/number_format.h"
#include "qiv/stringl/replacing.h"
#include "qiv/stringl/scrambler.h"
#include "qiv/stringl/searching.h"
#include "qiv/stringl/stringl_types.h"
#include "qiv/stringl/trimming.h"
#include "qiv/stringl/unit_lifecycle.h"
#include "qiv/stringl/value_text.h"
#include "qiv/stringl/words_and_tokens.h"
