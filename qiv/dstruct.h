// qiv/dstruct.h: every public header of the unit dstruct.
#pragma once

#include "qiv/dstruct/unit_lifecycle.h"
#include "qiv/dstruct/ascii85.h"
#include "qiv/dstruct/checksums.h"
#include "qiv/dstruct/rle_encoder.h"
#include "qiv/dstruct/simple_xml.h"
#include "qiv/dstruct/string_array.h"
