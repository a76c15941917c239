// qiv/filesys.h: every public header of the unit filesys.
#pragma once

#include "qiv/filesys/path_names.h"
#include "qiv/filesys/unit_lifecycle.h"
#include "qiv/filesys/univ_save_dialog.h"
