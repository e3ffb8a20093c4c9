#!/usr/bin/env python3
"""The layer check on a small tree of its own: each rule is broken once, and a sound tree passes."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')


class LayerCheck(unittest.TestCase):
    def run_check(self, files, targets, widgets=None):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
                with open(os.path.join(root, name), 'w', encoding='utf-8') as f:
                    f.write(text)
            widgets_dir = os.path.join(root, 'qt', 'QtWidgets')
            os.makedirs(widgets_dir)
            open(os.path.join(widgets_dir, 'QWidget'), 'w').close()
            build = os.path.join(root, 'build', 'x')
            os.makedirs(build)
            table = os.path.join(build, 'layers.tsv')
            with open(table, 'w', encoding='utf-8') as f:
                f.write(f'#widgets\t{widgets_dir}\n')
                for name, (kind, folder, sources, links, interface) in targets.items():
                    paths = ';'.join(os.path.join(root, s) for s in sources)
                    f.write(f'{name}\tSTATIC_LIBRARY\t{kind}\t{os.path.join(root, folder)}\t{paths}\t{links}\t{interface}\n')
            done = subprocess.run([sys.executable, CHECK, table, root], capture_output=True, text=True)
            return done.returncode, done.stdout

    def base(self):
        files = {
            'low/Low.h': '#pragma once\n',
            'low/Low.cpp': '#include "low/Low.h"\n#include <vector>\n',
            'high/High.h': '#pragma once\n#include "low/Low.h"\n',
            'high/High.cpp': '#include "high/High.h"\n',
        }
        targets = {
            'low': ('layer', 'low', ['low/Low.h', 'low/Low.cpp'], '', ''),
            'high': ('layer', 'high', ['high/High.h', 'high/High.cpp'], 'low', 'low'),
        }
        return files, targets

    def test_a_sound_tree_passes(self):
        files, targets = self.base()
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 0, out)

    def test_an_include_upwards_fails(self):
        files, targets = self.base()
        files['low/Low.cpp'] += '#include "high/High.h"\n'
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 1)
        self.assertIn('low/Low.cpp: low includes high/High.h of high without linking it', out)

    def test_a_private_link_gives_no_access_to_dependents(self):
        files, targets = self.base()
        files['top/Top.cpp'] = '#include "low/Low.h"\n'
        targets['high'] = ('layer', 'high', ['high/High.h', 'high/High.cpp'], 'low', '$<LINK_ONLY:low>')
        targets['top'] = ('layer', 'top', ['top/Top.cpp'], 'high', '')
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 1)
        self.assertIn('top/Top.cpp: top includes low/Low.h of low without linking it', out)

    def test_a_header_of_no_target_fails(self):
        files, targets = self.base()
        files['loose/Loose.h'] = '#pragma once\n'
        files['high/High.cpp'] += '#include "loose/Loose.h"\n'
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 1)
        self.assertIn('includes loose/Loose.h, which no target lists', out)

    def test_widgets_only_in_gui_libraries(self):
        files, targets = self.base()
        files['low/Low.cpp'] += '#include <QWidget>\n'
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 1)
        self.assertIn('low is no GUI library and includes Qt Widgets <QWidget>', out)
        targets['low'] = ('gui',) + targets['low'][1:]
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 0, out)

    def test_a_file_of_another_folder_fails(self):
        files, targets = self.base()
        targets['high'] = ('layer', 'high', ['high/High.h', 'high/High.cpp', 'low/Low.h'], 'low', 'low')
        code, out = self.run_check(files, targets)
        self.assertEqual(code, 1)
        self.assertIn('low/Low.h: listed by high, whose folder is high', out)


if __name__ == '__main__':
    unittest.main()
