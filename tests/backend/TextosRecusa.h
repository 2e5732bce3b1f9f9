#pragma once
// The server's refusal texts, as the access tests expect them word for word.

inline constexpr const char* negadoAdmin =
    "Acesso negado: esta operação é restrita aos administradores do VORA.";
inline constexpr const char* semCredenciais = "Autenticação necessária: informe usuário e senha válidos.";
