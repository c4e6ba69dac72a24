// Entry point of lossless-explain: shows how the chase reaches its verdict.
#include "explain/explain_command.hpp"

int main(int argc, char** argv) { return lossless::runExplain(argc, argv); }
