// PLACEHOLDER: replaced by the engine work.
int main() { return 0; }
