// Returns the constant 1; this unit defines no other function.
int lone_value()
{
    return 1;
}
