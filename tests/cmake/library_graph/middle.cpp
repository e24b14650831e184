// Returns the constant 1; this unit defines no other function.
int middle_value()
{
    return 1;
}
