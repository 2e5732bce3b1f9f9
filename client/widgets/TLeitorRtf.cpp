/*
 * Turns RTF bytes into a QTextDocument in one pass that tells apart groups, control words, control
 * symbols and plain characters. A stack saves the character and paragraph state at each '{' and
 * restores it at '}'. Plain bytes gather in fBrutos and are decoded, as UTF-8 where valid and
 * otherwise as Windows-1252, into fPendente along with explicit characters. descarregar inserts
 * that text with the current state's format whenever the state or group changes. The font and
 * colour tables fill maps used for formatting, and the listed destinations are skipped whole.
 */
#include "client/widgets/TLeitorRtf.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <cctype>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F index the table from its first entry; every other byte is its own code point.
QChar cp1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return QChar(kCp1252[b - 0x80]);
    return QChar(static_cast<char16_t>(b));
}

// Returns -1 for anything that is not a hex digit, which ends the reading of a \' escape.
int hexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A group whose destination is one of these names is dropped whole: its state becomes dPular,
// nested groups inherit it, and the matching brace pops it.
bool ehDestinoIgnorado(const QByteArray& p) {
    static const char* const nomes[] = {
        "stylesheet",        "info",      "pict",      "header",   "headerl",   "headerr",
        "headerf",           "footer",    "footerl",   "footerr",  "footerf",   "listtable",
        "listoverridetable", "rsidtbl",   "generator", "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles",      "datastore", "filetbl",   "revtbl",   "object",    "fldinst",
        "footnote",          "private",   "userprops", "pgdsctbl"};
    for (const char* n : nomes)
        if (p == n) return true;
    return false;
}

} // namespace

void TLeitorRtf::carregar(const std::string& rtf, QTextDocument& documento) {
    carregar(QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())), documento);
}

// A new reader per call, so no table, stack or pending text carries over from an earlier document.
void TLeitorRtf::carregar(const QByteArray& rtf, QTextDocument& documento) {
    TLeitorRtf leitor(rtf, documento);
    leitor.ler();
}

TLeitorRtf::TLeitorRtf(const QByteArray& rtf, QTextDocument& documento) : fRtf(rtf), fDocumento(documento) {}

void TLeitorRtf::ler() {
    // The document is cleared first and every insertion falls inside one edit block, so the whole
    // load is a single undo step.
    fDocumento.clear();
    fCursor = QTextCursor(&fDocumento);
    fCursor.beginEditBlock();
    const int n = static_cast<int>(fRtf.size());
    while (fPos < n) {
        // fEraInicio tells the token right after a '{' that it opens the group, the only place
        // where \* marks the group as skipped.
        fEraInicio = fInicioGrupo;
        fInicioGrupo = false;
        const char c = fRtf[fPos];
        if (c == '{') {
            ++fPos;
            // Text read so far is written with the outer state before the group's state is saved,
            // and at '}' before it is restored, so each run keeps the format it was read under.
            descarregar();
            fPilha.push_back(fEstado);
            fInicioGrupo = true;
        } else if (c == '}') {
            ++fPos;
            descarregar();
            // A stray closing brace (an unescaped value) is ignored.
            if (!fPilha.empty()) {
                fEstado = fPilha.back();
                fPilha.pop_back();
            }
        } else if (c == '\\') {
            ++fPos;
            // A backslash at the very end of the input ends the reading.
            if (fPos >= n) break;
            const char c2 = fRtf[fPos];
            // A letter after the backslash starts a control word; any other character is a
            // one-character control symbol, already consumed here.
            if (std::isalpha(static_cast<unsigned char>(c2))) {
                lerPalavraDeControle();
            } else {
                ++fPos;
                lerSimboloDeControle(c2);
            }
        } else if (c == '\r' || c == '\n') {
            ++fPos; // line ends of the file are not text
        } else {
            ++fPos;
            caractere(c);
        }
    }
    descarregar();
    // A document with no text and no \par still gets the paragraph format in force at the end.
    if (!fParagrafoFormatado) aplicarFormatoDoParagrafo();
    // The closing \par of a document leaves an empty last paragraph: drop it.
    fCursor.movePosition(QTextCursor::End);
    // Example: "abc\par" gives a block "abc" and an empty block of length 1; deleting the
    // separator before it leaves one block, while a lone empty first block is kept.
    if (fCursor.block().length() <= 1 && fCursor.blockNumber() > 0) fCursor.deletePreviousChar();
    fCursor.endEditBlock();
}

void TLeitorRtf::lerPalavraDeControle() {
    const int n = static_cast<int>(fRtf.size());
    const int inicio = fPos;
    while (fPos < n && std::isalpha(static_cast<unsigned char>(fRtf[fPos])))
        ++fPos;
    const QByteArray palavra = fRtf.mid(inicio, fPos - inicio);
    bool temParametro = false;
    bool negativo = false;
    long long parametro = 0;
    if (fPos < n && fRtf[fPos] == '-' && fPos + 1 < n &&
        std::isdigit(static_cast<unsigned char>(fRtf[fPos + 1]))) {
        negativo = true;
        ++fPos;
    }
    while (fPos < n && std::isdigit(static_cast<unsigned char>(fRtf[fPos]))) {
        temParametro = true;
        // Digits past the cap are read but no longer added, so the value stays within int for the
        // cast below.
        if (parametro < 100000000) parametro = parametro * 10 + (fRtf[fPos] - '0');
        ++fPos;
    }
    if (negativo) parametro = -parametro;
    // Example: "\fs24 x" gives the word "fs" and parameter 24, and the blank is consumed so the
    // text starts at "x"; "\li-360" gives -360.
    if (fPos < n && fRtf[fPos] == ' ') ++fPos; // the delimiting blank belongs to the word
    aplicarPalavra(palavra, temParametro, static_cast<int>(parametro));
}

void TLeitorRtf::lerSimboloDeControle(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}':
        caractere(c);
        break;
    case '\'': {
        const int n = static_cast<int>(fRtf.size());
        int valor = 0;
        int lidos = 0;
        // Up to two hex digits: "\'e9" reads both, "\'9x" reads only the 9, and "\'zz" reads none
        // and writes nothing.
        while (lidos < 2 && fPos < n && hexa(fRtf[fPos]) >= 0) {
            valor = valor * 16 + hexa(fRtf[fPos]);
            ++fPos;
            ++lidos;
        }
        // The escaped byte is one character on its own, mapped through cp1252 rather than joined
        // to the raw bytes for UTF-8 decoding.
        if (lidos > 0) caractereAnsi(static_cast<unsigned char>(valor));
        break;
    }
    case '*':
        // A \* anywhere but the group's first token is ignored.
        if (fEraInicio) fEstado.destino = dPular;
        break;
    case '~':
        if (fEstado.destino == dTexto) acrescentarTexto(QString(QChar(0x00A0)));
        break;
    case '_':
        if (fEstado.destino == dTexto) acrescentarTexto(QString(QChar(0x2011)));
        break;
    case '\r':
    case '\n':
        if (fEstado.destino == dTexto) novoParagrafo();
        break;
    default:
        break; // unknown symbols (\-, \:, "\ ") show nothing
    }
}

void TLeitorRtf::caractere(char c) {
    switch (fEstado.destino) {
    case dTexto:
        if (fPularUnicode > 0) {
            --fPularUnicode;
            return;
        }
        fBrutos.append(c);
        break;
    case dFontes:
        if (c == ';') {
            // Font names are gathered as bytes and decoded once at ';', under the number of the
            // last \f read inside the table.
            fFontes[fFonteAtual] = decodificar(fNomeFonte).trimmed();
            fNomeFonte.clear();
        } else {
            fNomeFonte.append(c);
        }
        break;
    case dCores:
        if (c == ';') {
            // An entry with none of \red, \green and \blue is kept as an invalid colour so later
            // indices still line up; the components are clamped to 0..255.
            if (fVermelho < 0 && fVerde < 0 && fAzul < 0)
                fCores.append(QColor()); // "auto" entry
            else
                fCores.append(
                    QColor(qBound(0, fVermelho, 255), qBound(0, fVerde, 255), qBound(0, fAzul, 255)));
            fVermelho = fVerde = fAzul = -1;
        }
        break;
    case dPular:
        break;
    }
}

void TLeitorRtf::caractereAnsi(unsigned char c) {
    if (fEstado.destino == dFontes) {
        // Inside the font table an escaped byte joins the name's raw bytes and is decoded with
        // them at ';'.
        fNomeFonte.append(static_cast<char>(c));
        return;
    }
    if (fEstado.destino != dTexto) return;
    if (fPularUnicode > 0) {
        --fPularUnicode;
        return;
    }
    acrescentarTexto(QString(cp1252(c)));
}

void TLeitorRtf::aplicarPalavra(const QByteArray& p, bool temParametro, int valor) {
    // "\b" and "\b1" switch a property on, and "\b0" switches it off.
    const bool liga = !temParametro || valor != 0;
    // Inside a skipped group no word changes anything, not even fonttbl or colortbl.
    if (fEstado.destino == dPular) return;
    if (p == "fonttbl") {
        fEstado.destino = dFontes;
        return;
    }
    if (p == "colortbl") {
        fEstado.destino = dCores;
        // Each colour table replaces the one read before it.
        fCores.clear();
        return;
    }
    if (ehDestinoIgnorado(p)) {
        fEstado.destino = dPular;
        return;
    }
    // Only \f numbers an entry in the font table; every other word there is ignored.
    if (fEstado.destino == dFontes) {
        if (p == "f") fFonteAtual = valor;
        return;
    }
    if (fEstado.destino == dCores) {
        if (p == "red")
            fVermelho = valor;
        else if (p == "green")
            fVerde = valor;
        else if (p == "blue")
            fAzul = valor;
        return;
    }

    // Text: anything that changes the format first writes what was read with the old one.
    if (p == "par") {
        novoParagrafo();
    } else if (p == "line") {
        acrescentarTexto(QString(QChar::LineSeparator));
    } else if (p == "tab") {
        acrescentarTexto(QStringLiteral("\t"));
    } else if (p == "u") {
        int codigo = valor;
        // Negative parameters wrap into 0..65535: -3913 + 65536 = 61623.
        if (codigo < 0) codigo += 65536;
        acrescentarTexto(QString(QChar(static_cast<char16_t>(codigo & 0xFFFF))));
        fPularUnicode = fEstado.caracteresUnicode;
    } else if (p == "uc") {
        fEstado.caracteresUnicode = qMax(0, valor);
    } else if (p == "emdash") {
        acrescentarTexto(QString(QChar(0x2014)));
    } else if (p == "endash") {
        acrescentarTexto(QString(QChar(0x2013)));
    } else if (p == "bullet") {
        acrescentarTexto(QString(QChar(0x2022)));
    } else if (p == "lquote") {
        acrescentarTexto(QString(QChar(0x2018)));
    } else if (p == "rquote") {
        acrescentarTexto(QString(QChar(0x2019)));
    } else if (p == "ldblquote") {
        acrescentarTexto(QString(QChar(0x201C)));
    } else if (p == "rdblquote") {
        acrescentarTexto(QString(QChar(0x201D)));
    } else if (p == "deff") {
        // \deff names the font used while the state's font is -1, as it is after \plain.
        fFontePadrao = valor;
    } else {
        descarregar();
        // \fs counts half-points, so \fs24 is 12 pt; a bare \fs means 24, and \fs0 or less leaves
        // the size unset.
        if (p == "b")
            fEstado.negrito = liga;
        else if (p == "i")
            fEstado.italico = liga;
        else if (p == "ul")
            fEstado.sublinhado = liga;
        else if (p == "ulnone")
            fEstado.sublinhado = false;
        else if (p == "fs")
            fEstado.meiosPontos = temParametro ? qMax(0, valor) : 24;
        else if (p == "f")
            fEstado.fonte = valor;
        else if (p == "cf")
            fEstado.cor = valor;
        else if (p == "cb" || p == "highlight")
            fEstado.corFundo = valor;
        else if (p == "plain") {
            // Font -1 falls back to the \deff font, and size 0 leaves the size unset.
            fEstado.negrito = fEstado.italico = fEstado.sublinhado = false;
            fEstado.meiosPontos = 0;
            fEstado.cor = fEstado.corFundo = 0;
            fEstado.fonte = -1;
        } else if (p == "pard") {
            // \pard resets only alignment, spacing and indent; character properties are untouched.
            fEstado.alinhamento = 0;
            fEstado.espacoAntes = fEstado.espacoDepois = fEstado.recuo = 0;
        } else if (p == "ql")
            fEstado.alinhamento = 0;
        else if (p == "qc")
            fEstado.alinhamento = Qt::AlignHCenter;
        else if (p == "qr")
            fEstado.alinhamento = Qt::AlignRight;
        else if (p == "qj")
            fEstado.alinhamento = Qt::AlignJustify;
        else if (p == "sb")
            fEstado.espacoAntes = valor;
        else if (p == "sa")
            fEstado.espacoDepois = valor;
        else if (p == "li")
            fEstado.recuo = valor;
        // every other word is outside our subset and changes nothing
    }
}

void TLeitorRtf::acrescentarTexto(const QString& texto) {
    // Explicit characters are dropped outside text; raw bytes waiting in fBrutos are decoded first
    // so the text keeps its order.
    if (fEstado.destino != dTexto) return;
    if (!fBrutos.isEmpty()) {
        fPendente += decodificar(fBrutos);
        fBrutos.clear();
    }
    fPendente += texto;
}

QString TLeitorRtf::decodificar(const QByteArray& bytes) const {
    // Each valid UTF-8 sequence as UTF-8, any other byte as Windows-1252.
    QString texto;
    const int n = static_cast<int>(bytes.size());
    int i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the sequence length; a continuation byte or 0xF8..0xFF gives 0 and
        // falls back to Windows-1252.
        int tamanho = b < 0x80             ? 1
                      : (b & 0xE0) == 0xC0 ? 2
                      : (b & 0xF0) == 0xE0 ? 3
                      : (b & 0xF8) == 0xF0 ? 4
                                           : 0;
        // Lead bytes 0xC0 and 0xC1 only start overlong two-byte forms and are refused, as is a
        // sequence cut off by the end of the buffer.
        bool valido = tamanho > 0 && i + tamanho <= n && !(tamanho == 2 && b < 0xC2);
        for (int k = 1; valido && k < tamanho; ++k)
            valido = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (valido && tamanho > 1) {
            const QString seq = QString::fromUtf8(bytes.constData() + i, tamanho);
            // Sequences that pass the byte checks but come out of Qt's decoder as the replacement
            // character are refused.
            valido = !seq.contains(QChar::ReplacementCharacter);
            if (valido) texto += seq;
        } else if (valido) {
            texto += QChar(static_cast<char16_t>(b));
        }
        if (valido) {
            i += tamanho;
        } else {
            // Example: C3 A9 is one valid sequence, but E9 followed by a space fails the
            // continuation check, so E9 alone becomes one Windows-1252 character.
            texto += cp1252(b);
            ++i;
        }
    }
    return texto;
}

void TLeitorRtf::descarregar() {
    if (!fBrutos.isEmpty()) {
        fPendente += decodificar(fBrutos);
        fBrutos.clear();
    }
    if (fPendente.isEmpty()) return;
    QTextCharFormat formato;
    formato.setFontWeight(fEstado.negrito ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(fEstado.italico);
    formato.setFontUnderline(fEstado.sublinhado);
    // Half-points to points: 24 gives 12.0, while 0 leaves the size to the document's default.
    if (fEstado.meiosPontos > 0) formato.setFontPointSize(fEstado.meiosPontos / 2.0);
    const int fonte = fEstado.fonte >= 0 ? fEstado.fonte : fFontePadrao;
    const auto nome = fFontes.find(fonte);
    if (nome != fFontes.end() && !nome->second.isEmpty()) formato.setFontFamilies({nome->second});
    // Colour index 0 is never applied, nor an out-of-range index or an invalid entry.
    if (fEstado.cor > 0 && fEstado.cor < fCores.size() && fCores[fEstado.cor].isValid())
        formato.setForeground(fCores[fEstado.cor]);
    if (fEstado.corFundo > 0 && fEstado.corFundo < fCores.size() && fCores[fEstado.corFundo].isValid())
        formato.setBackground(fCores[fEstado.corFundo]);
    // The paragraph takes the properties in force at its text.
    aplicarFormatoDoParagrafo();
    fCursor.insertText(fPendente, formato);
    fPendente.clear();
}

void TLeitorRtf::aplicarFormatoDoParagrafo() {
    QTextBlockFormat bloco;
    // Alignment 0 means left, made absolute so that a right-to-left layout does not flip it.
    bloco.setAlignment(fEstado.alinhamento == 0 ? Qt::AlignLeft | Qt::AlignAbsolute
                                                : Qt::Alignment(fEstado.alinhamento));
    // twips to pixels at 96 dpi
    bloco.setTopMargin(fEstado.espacoAntes / 15.0);
    bloco.setBottomMargin(fEstado.espacoDepois / 15.0);
    // Example: \sb240 gives a 16-pixel top margin and \li720 a 48-pixel left indent.
    bloco.setLeftMargin(fEstado.recuo / 15.0);
    fCursor.setBlockFormat(bloco);
    // The flag tells novoParagrafo and ler that the block has a format; each later flush in the
    // same paragraph still overwrites it, so the paragraph state at its last run wins.
    fParagrafoFormatado = true;
}

void TLeitorRtf::novoParagrafo() {
    if (fEstado.destino != dTexto) return;
    descarregar();
    // An empty paragraph gets the current paragraph state before the break, since no flush
    // formatted it.
    if (!fParagrafoFormatado) aplicarFormatoDoParagrafo();
    // The flag is cleared after the break so the new block's first flush formats it afresh.
    fCursor.insertBlock();
    fParagrafoFormatado = false;
}
