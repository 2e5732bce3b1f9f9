#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextCursor>
#include <QVector>
#include <map>
#include <string>
#include <vector>

class QTextDocument;

// Reads the small subset of RTF that our message template and its escaped values use
// (groups, \par, \line, \tab, \b, \i, \ul, \fs, \f, \cf, \cb, \highlight, \qc/\ql/\qr/\qj,
// \pard, \plain, \sa, \sb, \li, font and colour tables, \'hh, \uN with \ucN, \\, \{, \})
// into a QTextDocument. Qt has no RTF support of its own.
//
// The reader never fails: the template receives unescaped values (a title may carry a brace
// or a backslash), so unbalanced groups and unknown control words are tolerated. Raw bytes
// above 127 are read as UTF-8 when they form valid UTF-8 (our template and every value are
// UTF-8) and as Windows-1252 otherwise; \'hh is always Windows-1252.
class TLeitorRtf {
public:
    static void carregar(const QByteArray& rtf, QTextDocument& documento);
    static void carregar(const std::string& rtf, QTextDocument& documento);

private:
    enum Destino { dTexto, dPular, dFontes, dCores };
    struct Estado {
        Destino destino = dTexto;
        bool negrito = false;
        bool italico = false;
        bool sublinhado = false;
        int meiosPontos = 0; // 0: the document's default size
        int cor = 0;
        int corFundo = 0;
        int fonte = -1;
        int alinhamento = 0; // Qt::Alignment value, 0 = left
        int espacoAntes = 0; // twips
        int espacoDepois = 0;
        int recuo = 0;
        int caracteresUnicode = 1; // \ucN
    };

    TLeitorRtf(const QByteArray& rtf, QTextDocument& documento);
    void ler();
    void lerPalavraDeControle();
    void lerSimboloDeControle(char c);
    void aplicarPalavra(const QByteArray& palavra, bool temParametro, int parametro);
    void caractere(char c);
    void caractereAnsi(unsigned char c);
    void acrescentarTexto(const QString& texto);
    void descarregar();
    void novoParagrafo();
    void aplicarFormatoDoParagrafo();
    QString decodificar(const QByteArray& bytes) const;

    const QByteArray& fRtf;
    QTextDocument& fDocumento;
    QTextCursor fCursor;
    int fPos = 0;
    Estado fEstado;
    std::vector<Estado> fPilha;
    QString fPendente;     // text waiting to be inserted with the current format
    QByteArray fBrutos;    // raw bytes waiting to be decoded
    int fPularUnicode = 0; // characters still to skip after \uN
    std::map<int, QString> fFontes;
    int fFonteAtual = 0; // entry being read in the font table
    QByteArray fNomeFonte;
    QVector<QColor> fCores;
    int fVermelho = -1, fVerde = -1, fAzul = -1;
    int fFontePadrao = -1;
    bool fParagrafoFormatado = false;
    bool fInicioGrupo = false; // the token just read opened a group (for \*)
    bool fEraInicio = false;
};
