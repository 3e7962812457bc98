"""One configuration table: typed columns and rows, written as the editable UTF-8 source.

The source has the shipped format (line 1 free, line 2 the types, line 3 the names, then one
row a line) with LF line ends; the build converts it to GBK with CR LF. Every value is checked
against what the format can carry, so a mistake fails here and not in the game.
"""

TYPES = ("int", "bool", "string", "vector<int>", "vector<string>", "vector<vector<int>>")
FORBIDDEN = (",", "^", "\r", "\n")


class TableError(Exception):
    pass


def _number(value, where):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise TableError(f"{where}: {value!r} is not a number")
    if isinstance(value, float):
        if value != value or value in (float("inf"), float("-inf")):
            raise TableError(f"{where}: {value!r} is not finite")
        if value.is_integer():
            return str(int(value))
        return repr(value)
    return str(value)


def _text(value, where):
    if not isinstance(value, str):
        raise TableError(f"{where}: {value!r} is not a text")
    for bad in FORBIDDEN:
        if bad in value:
            raise TableError(f"{where}: {value!r} holds {bad!r}, which the format cannot carry")
    try:
        value.encode("gbk")
    except UnicodeEncodeError as error:
        raise TableError(f"{where}: {value!r} has no GBK form ({error})") from None
    return value


def _int_list(values, where):
    values = list(values)
    if len(values) >= 2:
        for v in values:
            if not isinstance(v, int) or isinstance(v, bool) or v < 0:
                raise TableError(f"{where}: {values!r}: a list of two or more holds whole numbers of 0 and more")
    return "|".join(_number(v, where) for v in values)


def _format(kind, value, where):
    if kind in ("int", "bool"):
        return "" if value is None else _number(value, where)
    if kind == "string":
        return _text(value, where)
    if kind == "vector<int>":
        return _int_list(value, where)
    if kind == "vector<string>":
        texts = [_text(v, where) for v in value]
        if any(t == "" or "|" in t for t in texts) and len(texts) > 1:
            raise TableError(f"{where}: {texts!r}: list texts must be non-empty and hold no '|'")
        return "|".join(texts)
    if kind == "vector<vector<int>>":
        lists = [list(inner) for inner in value]
        if not lists:
            return ""
        if len(lists) == 1:
            # A lone group is read by the plain list reader: "<5>" would read as nothing.
            return _int_list(lists[0], where)
        for inner in lists:
            if not inner:
                raise TableError(f"{where}: an inner list of two or more lists cannot be empty")
        return "%".join("<" + _int_list(inner, where) + ">" for inner in lists)
    raise TableError(f"{where}: unknown type {kind}")


class Table:
    def __init__(self, file_name, title, columns):
        self.file_name = file_name
        self.title = title
        self.columns = list(columns)  # (name, type)
        for name, kind in self.columns:
            if kind not in TYPES:
                raise TableError(f"{file_name}: column {name} has unknown type {kind}")
        if self.columns[0][0] != "id":
            raise TableError(f"{file_name}: the first column must be id")
        self.rows = {}

    def add(self, row):
        row_id = row.get("id")
        names = {name for name, _ in self.columns}
        unknown = set(row) - names
        if unknown:
            raise TableError(f"{self.file_name}: row {row_id}: unknown columns {sorted(unknown)}")
        if row_id in self.rows:
            raise TableError(f"{self.file_name}: row {row_id} is defined twice")
        self.rows[row_id] = row
        return row

    def __contains__(self, row_id):
        return row_id in self.rows

    def __getitem__(self, row_id):
        return self.rows[row_id]

    def text(self):
        defaults = {"int": None, "bool": None, "string": "", "vector<int>": [], "vector<string>": [],
                    "vector<vector<int>>": []}
        lines = [self.title,
                 "#" + ",".join(kind for _, kind in self.columns),
                 "#" + ",".join(name for name, _ in self.columns)]
        for row_id in sorted(self.rows):
            row = self.rows[row_id]
            fields = []
            for name, kind in self.columns:
                where = f"{self.file_name}: row {row_id}, column {name}"
                fields.append(_format(kind, row.get(name, defaults[kind]), where))
            lines.append(",".join(fields))
        return "\n".join(lines) + "\n"
