#pragma once

class Conexao;

// The main database's tables. The version lives in PRAGMA user_version; each step of
// migrar() moves one version forward, so old data folders upgrade at start-up.
class Esquema {
public:
    static constexpr int versaoAtual = 6;
    static void migrar(Conexao& con);
};
