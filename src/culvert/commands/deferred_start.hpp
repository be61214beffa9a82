#pragma once
// The command-line parser brings static objects of its own (standard streams,
// validators) whose construction costs far more than a whole report run. Its
// object file is built with those constructors moved out of the list the
// program runs at start-up (see CMakeLists.txt); they run here instead, the
// first time the command line is parsed. Where the build cannot move them,
// they run at start-up as usual and this does nothing.

namespace culvert {

void run_deferred_constructors() noexcept;

}  // namespace culvert
