// qiv/qiv.h: every unit of the library.
#pragma once

#include "qiv/platform.h"
#include "qiv/univconst.h"
#include "qiv/qivbase.h"
#include "qiv/qivcolors.h"
#include "qiv/stringl.h"
#include "qiv/streams.h"
#include "qiv/htmlsupport.h"
#include "qiv/dstruct.h"
#include "qiv/cpuid.h"
#include "qiv/filesys.h"
#include "qiv/qivbasepack.h"
