// qiv/qivbase/errors.h
//
// The library's error family: EQIVError and one descendant per unit that
// needs its own. A handler for EQIVError catches them all.
#pragma once

#include "qiv/platform/exceptions.h"

namespace qiv {

class EQIVError : public Exception {
 public:
  using Exception::Exception;
};
class EQIVColArrayError : public EQIVError {
 public:
  using EQIVError::EQIVError;
};
class EQIVStringlError : public EQIVError {
 public:
  using EQIVError::EQIVError;
};
class EQIVDStructError : public EQIVError {
 public:
  using EQIVError::EQIVError;
};
class EQIVCpuIdError : public EQIVError {
 public:
  using EQIVError::EQIVError;
};
class EQIVFileSysError : public EQIVError {
 public:
  using EQIVError::EQIVError;
};

// The message prefix of component errors: "Component \"<name>\": ".
String ComponentErrorPrefix(const String& componentName);

}  // namespace qiv
