#pragma once

#include <string>

// The remote class of tasks, schedules and the synchronisation, as the tests name it: one definition
// for every file that calls it (the test files are compiled in batches, where two would clash).
inline const std::string C = "TTarefaMetodos";
