// Returns the constant 1; this unit defines no other function.
int top_value()
{
    return 1;
}
