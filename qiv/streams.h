// qiv/streams.h: every public header of the unit streams.
#pragma once

#include "qiv/streams/number_scan.h"
#include "qiv/streams/search_replace.h"
#include "qiv/streams/stream_binary.h"
#include "qiv/streams/stream_search.h"
#include "qiv/streams/stream_text.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/streams/tag_search.h"
#include "qiv/streams/unit_lifecycle.h"
