// Subcommands of zorvik3-cli. Each takes the arguments after its own name and
// returns the process exit status; kUsageError makes main print the usage.
#pragma once

constexpr int kUsageError = 2;

int RunDecode(int argc, char** argv);
int RunExport(int argc, char** argv);
