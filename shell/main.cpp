// Program entry (replaced by the real entry and shut-down).
int main() { return 0; }
