#pragma once
// The names under which the program file holds its resources (ldfo.rc.in), for
// LoadImageW/FindResourceW: the icon and the schematic are named resources, as a Windows program
// names its main icon for the shell, which shows the first icon group of the file.
#define LDFO_MAIN_ICON L"MAINICON"
#define LDFO_SCHEMATIC_BITMAP L"SCHEMATIC"
