// qiv/dstruct.h
//
// Data structures and integrity: the pooled string table TStringArray with
// sorting, search and an XML form, the associative array TAssocArray, CRC-16,
// CRC-32 and SHA-1, the ASCII85 codecs and the run-length coder, bit fields and
// byte matrices, the byte FIFO, the string accumulator, permutation and
// combination stepping, and the small XML reader and writer behind the XML
// forms.
//
// This header includes every public header of the unit.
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
