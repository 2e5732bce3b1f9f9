#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The client's pictures: the desktop theme's icon when it has one, otherwise our own drawing.
// Every picture has a "hot" variant for image buttons under the mouse.
class IconesVORA {
public:
    enum Figura {
        BandejaNormal,
        BandejaMensagens,
        BandejaErros,
        Porta,
        SetaBaixo,
        Tarefas,
        Usuarios,
        Grupos,
        Permissoes,
        Perfil,
        Log,
        Sair,
        Mensagens,
        Agendamentos,
        Logo
    };

    static QPixmap imagem(Figura f, int tamanho, bool quente = false);
    static QIcon icone(Figura f);
    // The freedesktop icon name tried first (empty: always our drawing).
    static QString nomeTema(Figura f);
    // Our own drawing, in colour `cor`.
    static QPixmap desenho(Figura f, int tamanho, const QColor& cor);
};
