// qiv/filesys.h
//
// The file system: path and name utilities, copying files and trees with
// progress and an abort switch, directory scans and tree deletion, the desktop
// trash, drives as mount points, text file helpers and the ASC header reader,
// the universal save dialog, system directories and queries, and the password
// generator.
//
// This header includes every public header of the unit.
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
