// qiv/dstruct.h: every public header of the unit dstruct.
#pragma once

#include "qiv/dstruct/ascii85.h"
#include "qiv/dstruct/assoc_array.h"
#include "qiv/dstruct/bit_field.h"
#include "qiv/dstruct/byte_matrix.h"
#include "qiv/dstruct/checksums.h"
#include "qiv/dstruct/combinatorics.h"
#include "qiv/dstruct/fifo.h"
#include "qiv/dstruct/logic_op.h"
#include "qiv/dstruct/rle_encoder.h"
#include "qiv/dstruct/simple_xml.h"
#include "qiv/dstruct/string_accu.h"
#include "qiv/dstruct/string_array.h"
#include "qiv/dstruct/unit_lifecycle.h"
