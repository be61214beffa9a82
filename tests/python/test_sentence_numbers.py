"""The numbers in the module's messages and warnings, as the program's sentences write them: a
value as it was given, a computed figure at the report's places with at most seven significant
digits, an exponent for huge ones; never a run of eight or more digits."""

import re

import pytest

LONG_RUN = re.compile(r"[0-9]{8,}")

FAR_OUT_OF_RANGE = [
    (1e300, 0.01, 30.0, 1.0, 0.3, 0.013, 0.5, 1.0, 2.0),
    (5.0, 0.01, 30.0, 1e300, 0.3, 0.013, 0.5, 1.0, 1e300),
    (5.0, 0.2, 1.0, 0.1, 1.0, 0.013, 0.5, 1.0, 2.0),  # HW + S0 L is 0.30000000000000004 in binary
    (5.0, 0.01, 30.0, 2.0, 0.3, 0.013, 0.5, 1.0, 1.5),  # 1.2 times 1.5 is 1.7999999999999998
]


@pytest.mark.parametrize("design", FAR_OUT_OF_RANGE)
def test_no_long_run_of_digits_in_a_message_or_warning(culvert, design):
    for kind in (1, 2, 3):
        for inlet in (1, 2):
            for barrels in (1, 3):
                result = culvert.size(kind, inlet, *design[:8], design[8] if kind != 3 else None, barrels=barrels)
                for sentence in [result.message, *result.warnings, result.explain_text()]:
                    assert not LONG_RUN.search(sentence), (kind, inlet, barrels, sentence)


def test_a_refused_value_given_as_text_is_named_as_written(culvert):
    with pytest.raises(ValueError) as refused:
        culvert.size(2, 1, "0.00", 0.01, 30.0, "1.20", 0.3, 0.013, 0.5, 1.0, 2.0)
    assert str(refused.value) == "the discharge Q = 0.00 m3/s must be above 0"
    # A number has no text of its own: its shortest decimal.
    with pytest.raises(ValueError) as refused:
        culvert.size(2, 1, 0.0, 0.01, 30.0, 1.2, 0.3, 0.013, 0.5, 1.0, 2.0)
    assert str(refused.value) == "the discharge Q = 0 m3/s must be above 0"
