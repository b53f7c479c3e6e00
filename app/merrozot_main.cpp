// PLACEHOLDER: replaced by the window work.
int main() { return 0; }
