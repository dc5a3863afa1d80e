#pragma once

class QLocale;

// Installs the toolkit's own texts for `locale`, such as the edits' context
// menus and the names of shortcut keys, in place of those of an earlier call.
// The program's own texts are German in every locale and stay as they are.
void InstallToolkitTranslations(const QLocale& locale);
