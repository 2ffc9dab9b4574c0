#pragma once

// Fonts that dialog templates name and that fontconfig does not list, loaded from their files:
// Debian's fonts-wine installs a font with Tahoma's metrics outside fontconfig's folders.
inline constexpr const char* kTahomaFontFile = "/usr/share/wine/fonts/tahoma.ttf";

// Adds the files above to the application's fonts the first time it is called; a file that is
// missing is skipped, and the family then falls back as any missing family does.
void LoadTemplateFontFiles();
