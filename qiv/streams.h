// qiv/streams.h
//
// Streams: reading and writing numbers and strings in the binary layouts of
// the suite's files, reading lines with a selectable line end, scanning
// numbers, searching and replacing in byte streams, and the reader for
// XML-like tags and attributes in streams and text files.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/streams/number_scan.h"
#include "qiv/streams/search_replace.h"
#include "qiv/streams/stream_binary.h"
#include "qiv/streams/stream_search.h"
#include "qiv/streams/stream_text.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/streams/tag_search.h"
#include "qiv/streams/unit_lifecycle.h"
