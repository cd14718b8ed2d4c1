#pragma once
// `skyglass --list-images` and `skyglass --image CAPTION [--output FILE]`: the image catalogue
// and one of its pictures from the terminal, through the same entry procedure and do_image as
// the menus, in an unattended run with no window shown.

#include "app/command_line.h"

namespace app
{

// Exit status: 0 the picture was shown (or the list printed), 1 it could not be, 3 no entry
// has that caption.
int runImageCommand(const CommandLine& cmd, int argc, char* argv[]);

} // namespace app
