// Returns the constant 1; this unit defines no other function.
int bottom_value()
{
    return 1;
}
