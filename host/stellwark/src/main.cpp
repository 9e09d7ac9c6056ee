/*
 * Hands the command line and both standard streams to runProgram.
 */
#include <iostream>

#include <stellwark/Host.h>

int main(int argc, char** argv) { return stellwark::runProgram(argc, argv, std::cout, std::cerr); }
