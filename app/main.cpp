// Placeholder entry point; replaced by the frame loop.
int main() { return 0; }
