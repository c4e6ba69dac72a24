// Entry point of lossless: decides whether a decomposition is lossless.
#include "driver/decomposition_checker.hpp"

int main(int argc, char** argv) { return lossless::runLossless(argc, argv); }
