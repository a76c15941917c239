/*
 * Defines the hooks declared in hooks.h: the callback starts empty, the abort flag false and both
 * counts zero.
 */
#include "qiv/qivbase/hooks.h"

namespace qiv {

FeedBackProcType MathFeedBackProc;
bool AbortMathProc = false;
double ProcStat = 0;
double LastProcStat = 0;

}  // namespace qiv
