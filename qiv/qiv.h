// qiv/qiv.h: every unit of the library.
#pragma once

#include "qiv/cpuid.h"
#include "qiv/dstruct.h"
#include "qiv/filesys.h"
#include "qiv/htmlsupport.h"
#include "qiv/platform.h"
#include "qiv/qivbase.h"
#include "qiv/qivbasepack.h"
#include "qiv/qivcolors.h"
#include "qiv/streams.h"
#include "qiv/stringl.h"
#include "qiv/univconst.h"
