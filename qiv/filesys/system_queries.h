// qiv/filesys/system_queries.h
//
// Well-known directories, environment variables and the program registered
// for a file type. On this platform the operating system's directories are
// /usr (its main directory) and /usr/lib (its libraries); the temporary
// directory is $TMPDIR or /tmp; file types are looked up in the XDG MIME
// database and the desktop's default applications.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// The operating system's main directory ("/usr"), or "" when it is missing.
String GetWindowsDir();

// The directory of the system's libraries ("/usr/lib"), or "" when it is
// missing.
String GetSystemDir();

// The directory for temporary files, ending with a separator: $TMPDIR when
// it is set and not empty (made absolute), else "/tmp/".
String GetTempDir();

// The value of the environment variable whose name equals VarName without
// regard to ASCII case; of several such variables the last one wins; "" when
// there is none.
String GetEnviroVar(const String& VarName);

// The command line of the default application for files with the extension
// Ext (given without its dot; "tar.gz" matches the glob "*.tar.gz"), as its
// desktop entry's Exec line ("gimp %U"); the MIME type when no application
// is registered for it; "" when the extension is unknown. The extension is
// mapped with shared-mime-info's globs2 files, the application found in the
// mimeapps.list files and desktop entries of the XDG configuration and data
// directories.
String GetProgAssoc(const String& Ext);

}  // namespace qiv
