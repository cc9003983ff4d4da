// Exports one unmangled function that gives twice the value passed in.
extern "C" [[gnu::visibility("default")]] int twice(int value);

int twice(int value)
{
    return 2 * value;
}
