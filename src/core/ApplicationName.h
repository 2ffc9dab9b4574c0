#pragma once

// The program's name (UTF-8): the caption of message boxes that name none, and with
// kSettingsOrganization the name of the settings store that the window program, the command-line
// tool and the port mapping share.
inline constexpr char kApplicationName[] =
    "MERIXA\u00AE RK-350A Version 8.0 Radio Programming Software";
