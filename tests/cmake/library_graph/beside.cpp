// Returns the constant 1; this unit defines no other function.
int beside_value()
{
    return 1;
}
