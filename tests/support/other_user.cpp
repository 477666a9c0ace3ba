/*
 * Runs programs as user kId: the constructor makes a bin folder others can enter, with an open tmp
 * folder inside it. Run copies each program there and puts setpriv in front, and Environment
 * points TMPDIR at that tmp folder.
 */
#include "other_user.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string OtherUser::Unavailable(const Program& program) {
  if (geteuid() != 0) {
    return "starting a program as another user takes root";
  }
  if (program.windows) {
    return "another user needs a Wine prefix of their own";
  }
  return "";
}

OtherUser::OtherUser() {
  // 0755 lets the other user enter the folder and run the copy.
  fs::permissions(bin_.path(), fs::perms(0755));
  fs::create_directory(bin_.file("tmp"));
  OpenToAll(bin_.file("tmp"));
}

Program OtherUser::Run(const Program& program) const {
  Program theirs = program;
  theirs.path = bin_.file(fs::path(program.path).filename().string());
  fs::copy_file(program.path, theirs.path, fs::copy_options::overwrite_existing);
  theirs.launcher = {"setpriv", "--reuid=" + std::to_string(kId), "--regid=" + std::to_string(kId),
                     "--clear-groups"};
  // The setpriv words come before the program's own launcher, such as wine, so the launcher also
  // runs as the other user.
  theirs.launcher.insert(theirs.launcher.end(), program.launcher.begin(), program.launcher.end());
  return theirs;
}

Env OtherUser::Environment() const {
  return {"TMPDIR=" + bin_.file("tmp"), "XDG_RUNTIME_DIR"};
}

void OpenToAll(const std::string& dir) {
  // 01777 adds the sticky bit: anyone may create files, but only a file's owner may remove or
  // rename it.
  fs::permissions(dir, fs::perms(01777));
}
