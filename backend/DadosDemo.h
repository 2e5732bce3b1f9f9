#pragma once

class Contexto;

// Demo data of users, groups, permissions, messages and log (--demo on an empty data folder).
// Deterministic for a given demo_seed.
class DadosDemo {
public:
    static void popular(Contexto& ctx);
};
