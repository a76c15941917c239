// qiv/platform.h: every public header of the unit platform.
#pragma once

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_save_dialog.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/graphics_types.h"
#include "qiv/platform/object.h"
#include "qiv/platform/random.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/string_list.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"
#include "qiv/platform/variant.h"
