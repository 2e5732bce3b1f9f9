#pragma once

// Qt's own texts in Brazilian Portuguese: the standard buttons of every box ("Sim", "Não", "OK",
// "Cancelar"), the text boxes' context menus, the file and input dialogs. They come from the
// system's Qt translations (Debian: qt6-translations-l10n).
class TraducoesQt {
public:
    // Installs them in the application; false when the system has none (Qt's texts stay in
    // English and nothing else changes).
    static bool instalar();
    // Takes them out again (tests).
    static void remover();
};
