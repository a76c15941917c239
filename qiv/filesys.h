// qiv/filesys.h: every public header of the unit filesys.
#pragma once

#include "qiv/filesys/asc_header.h"
#include "qiv/filesys/dir_operations.h"
#include "qiv/filesys/drives.h"
#include "qiv/filesys/file_copy.h"
#include "qiv/filesys/file_scan.h"
#include "qiv/filesys/password.h"
#include "qiv/filesys/path_names.h"
#include "qiv/filesys/system_queries.h"
#include "qiv/filesys/text_files.h"
#include "qiv/filesys/trash.h"
#include "qiv/filesys/unit_lifecycle.h"
#include "qiv/filesys/univ_save_dialog.h"
