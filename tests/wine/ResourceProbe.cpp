// A program of the resources alone (ldfo_win32_resources) and nothing else, for the resource and
// import checks to run against as against ldfo.exe.
int main() { return 0; }
