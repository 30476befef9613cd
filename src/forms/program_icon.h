#pragma once

#include <QIcon>

/// The program's icon: the desktop entry's scalable picture, built into the program and drawn at
/// the sizes that window managers and docks show.
QIcon ProgramIcon();
